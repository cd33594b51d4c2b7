# vextorn_add_module(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBRARIES ...])
# One static QML module per subsystem, linked into the app and the tests. Its QML files are served
# from qrc:/<uri as path>/.
function(vextorn_add_module target)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBRARIES" ${ARGN})
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    SOURCES ${ARG_SOURCES}
    QML_FILES ${ARG_QML_FILES}
    RESOURCES ${ARG_RESOURCES}
  )
  target_link_libraries(${target} PUBLIC ${ARG_LIBRARIES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
