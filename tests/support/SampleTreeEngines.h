#pragma once
// The engines a test needs to load the sample data tree through the file
// engine: the tree written under a scratch folder, the data root set to it,
// the pool, storage, file engine (with the program's table and package) and
// the application whose task tree runs the loads. Ended in reverse order.

#include "engine/core/QorThread.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "tools/SampleData.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

struct SampleTreeEngines {
    // False, with the reason, when the tree cannot be written.
    bool start(const std::string& scratchName, std::string& error) {
        const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/" + scratchName;
        std::filesystem::remove_all(root);
        const std::string& written = pristineTree(error);
        if (written.empty()) return false;
        std::error_code copyError;
        std::filesystem::create_directories(std::filesystem::path(root).parent_path(), copyError);
        if (!copyError)
            std::filesystem::copy(written, root, std::filesystem::copy_options::recursive, copyError);
        if (copyError) {
            error = "cannot copy the sample tree to " + root + ": " + copyError.message();
            return false;
        }
        getEngineSettings().reset();
        getCommandLine().dataFolder = root;
        setupFolders();
        QorSResPool::create();
        QorSStorageEng::create();
        files = QorSFileEng::create();
        app = QorSApplication::create();
        files->setFileTable(&tFileTableWin::program());
        files->setPackageName(tools::kSamplePackageName);
        return true;
    }
    ~SampleTreeEngines() {
        QorSApplication::destroy();
        QorSFileEng::destroy();
        QorSStorageEng::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }
    // Steps the task tree until `done` answers true, twenty seconds at most.
    template <class Done> bool runUntil(Done done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            app->updateTaskTree();
            QorThread::sleep(1000);
        }
        return done();
    }

    QorSFileEng* files = nullptr;
    QorSApplication* app = nullptr;

private:
    // The tree written once a process and copied for each test: writing it
    // (its sounds and video encoded anew) was most of a test's time. Its
    // folder is the process's own, so programs running at once never share
    // one, and goes when the process ends. Empty, with the reason, on failure.
    static const std::string& pristineTree(std::string& error) {
        struct Written {
            std::string root;
            std::string error;
            Written() {
                root = std::string(OZ_BINARY_DIR) + "/scratch/sample-tree-" + std::to_string(::getpid());
                std::filesystem::remove_all(root);
                if (!tools::writeSampleData(root, error)) root.clear();
            }
            ~Written() {
                std::error_code ignored;
                if (!root.empty()) std::filesystem::remove_all(root, ignored);
            }
        };
        static const Written written;
        if (written.root.empty()) error = written.error;
        return written.root;
    }
};
