# Settings of the web build (emscripten), read by the top-level CMakeLists before any target.
include("${CMAKE_CURRENT_LIST_DIR}/json.cmake")

# The game reports damaged data through C++ exceptions (a JSON parse error, say): keep them
# catchable, as on the desktop, rather than emscripten's default of aborting on a throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page reads the assets from its virtual file system, where the build puts them.
set(NC_ASSETS_DIR "/assets")
