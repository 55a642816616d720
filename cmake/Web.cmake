# The browser build (Emscripten, WebGL 2, no threads). The header-only libraries and stb come from
# the system's include folder, which cannot be put on the compiler's path whole (its C library is
# not the browser's): each is reached through a link of its own in the build folder.
set(UNSTACK_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${UNSTACK_WEB_INCLUDE}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian package that brings it")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${UNSTACK_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${UNSTACK_WEB_INCLUDE}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${UNSTACK_WEB_INCLUDE}")
set(STB_INCLUDE_DIR "${UNSTACK_WEB_INCLUDE}/stb")

# The renderer's OpenGL ES 3.0 is WebGL 2; sound is Emscripten's OpenAL over Web Audio.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)

# The desktop's font, baked into a glyph atlas at build time (app/web) and packed into the page's
# file system at this path in the font's place.
set(UNSTACK_WEB_FONT_SOURCE "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc" CACHE FILEPATH
    "The game's font, baked into the browser build's glyph atlas")
set(UNSTACK_FONT_FILE "/font/game.glyphs")
# So the browser's program carries no font reader or baker of its own.
add_compile_definitions(UNSTACK_GLYPHS_BAKED_ONLY)

# The content readers catch the JSON library's exceptions; the browser's own exception handling
# (every current engine has it) keeps them cheap and the download small.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
