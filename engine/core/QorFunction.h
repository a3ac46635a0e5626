#pragma once
// std::function for headers. The whole of <functional> (searchers, hashes,
// binders, unordered containers) costs every includer some twelve thousand
// lines; libstdc++ keeps std::function in a header of its own.

#if __has_include(<bits/std_function.h>)
#include <bits/std_function.h>
#else
#include <functional>
#endif
