# nlohmann-json for the web build: a header-only library, taken from the host's Debian package.
# Emscripten looks for packages in its own sysroot only, and the host's /usr/include must not
# join the include path (its C library headers would shadow emscripten's), so the one folder
# `nlohmann` is linked into a folder of its own.
find_path(NC_HOST_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NC_HOST_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
endif()
set(NC_WEB_JSON_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${NC_WEB_JSON_INCLUDE}")
if(NOT EXISTS "${NC_WEB_JSON_INCLUDE}/nlohmann")
  file(CREATE_LINK "${NC_HOST_NLOHMANN_INCLUDE}/nlohmann" "${NC_WEB_JSON_INCLUDE}/nlohmann"
       SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${NC_WEB_JSON_INCLUDE}")
