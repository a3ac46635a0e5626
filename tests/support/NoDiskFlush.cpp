// The test programs' stand-ins for the C library's flushes. Tests write their
// data trees through the durable write (platform::writeFileAtomic), whose two
// flushes per file wait for the disk: on a busy machine most of CTest's time
// went to that wait. A test never has to outlive a power cut, so a test program
// flushes nothing; the writes still run the same calls. This object is a
// member of its own in the support library, so the linker takes it only into a
// program that does not define the flush itself (the platform tests count
// their flushes with a stand-in of their own), and the crash tests' programs
// outside GoogleTest keep the real ones.
#include <unistd.h>

extern "C" int fsync(int) {
    return 0;
}

extern "C" int fdatasync(int) {
    return 0;
}
