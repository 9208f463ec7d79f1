# The browser build links the C libraries that scripts/web built from Debian's sources into
# LUMO_WEB_PREFIX, under the same target names the native build gets from find_package, so the
# rest of the build does not care which it is.
if(NOT LUMO_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs LUMO_WEB_PREFIX (scripts/web sets it)")
endif()
set(_inc ${LUMO_WEB_PREFIX}/include)
set(_lib ${LUMO_WEB_PREFIX}/lib)

function(lumo_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${_lib}/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

lumo_web_library(lumo_web_sqlite libsqlite3.a ${_inc})
lumo_web_library(lumo_web_freetype libfreetype.a ${_inc}/freetype2)
lumo_web_library(lumo_web_harfbuzz libharfbuzz.a ${_inc}/harfbuzz)
lumo_web_library(lumo_web_sdl2 libSDL2.a ${_inc}/SDL2)
lumo_web_library(lumo_web_stb libstb.a ${_inc}/stb)

add_library(lumo_web_headers INTERFACE)
# glm, nlohmann and stb are links to the system's headers, each in a folder of its own.
target_include_directories(lumo_web_headers INTERFACE ${_inc} ${_inc}/stb)
