# The real libraries under our platform layer. They are linked PRIVATE so that their headers
# stay inside platform/: nothing above the layer can include them.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(platform PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg
                      PkgConfig::PCRE2 ICU::uc ICU::i18n ICU::data CURL::libcurl)
target_link_libraries(platform PUBLIC Threads::Threads)
target_include_directories(platform SYSTEM PRIVATE /usr/include/stb)
set_target_properties(platform PROPERTIES AUTOMOC ON)
# The program's embedded resources (resources/<id>-<name>.<ext>) are compiled into the layer.
include(${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake)
loganalyser_embed_resources(platform ${CMAKE_SOURCE_DIR}/resources)
