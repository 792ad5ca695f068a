# One subsystem folder of src/ is one logic library and, when it has a ui/ folder, one forms
# library:
#
#   qv_add_subsystem(<folder> [DEPENDS <folder>...] [UI_DEPENDS <folder>...])
#
# - qv_<folder>: every .cpp of src/<folder> (not of its subfolders), with Qt Core, SQLite and
#   libsodium only, so a logic library can never pick up the widgets.
# - qv_<folder>_ui: every .cpp of src/<folder>/ui, with Widgets and PrintSupport, built on its own
#   logic library, the core's forms library and the forms libraries named by UI_DEPENDS.
#
# A library sees the headers of the libraries it declares (and of what those declare), nothing
# else: its include path holds a folder of links to exactly the headers of each library it was
# given, so "#include "rules/Checks.h"" in a library that does not declare rules fails to
# compile. The graph therefore stays as declared here.

set(QV_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/qv_include)

# The sanitizer test build links every test with the whole program's libraries: as static
# archives each of its 75 programs carries its own copy of the instrumented code (over 8 GB on
# disk), so that build makes them shared. The delivered program stays static.
if(QV_SHARED_LIBS)
  set(QV_LIBRARY_TYPE SHARED)
else()
  set(QV_LIBRARY_TYPE STATIC)
endif()

# A shared library gets no <name>_EXPORTS define, so its objects are compiled exactly as the
# static build's are and the compiler cache serves both.
function(_qv_library_properties lib)
  set_target_properties(${lib} PROPERTIES DEFINE_SYMBOL "")
  if(QV_SHARED_LIBS)
    set_target_properties(${lib} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QV_PROGRAM_DIR})
  endif()
endfunction()

# Links the headers directly inside `src_dir` (not its subfolders) into
# ${QV_INCLUDE_ROOT}/<lib>/<prefix>/ and returns that include root in `out_var`.
function(_qv_header_links lib src_dir prefix out_var)
  set(root ${QV_INCLUDE_ROOT}/${lib})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${prefix})
  file(GLOB headers CONFIGURE_DEPENDS ${src_dir}/*.h)
  foreach(h IN LISTS headers)
    get_filename_component(name ${h} NAME)
    file(CREATE_LINK ${h} ${root}/${prefix}/${name} SYMBOLIC)
  endforeach()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

function(qv_add_subsystem folder)
  cmake_parse_arguments(QV "" "" "DEPENDS;UI_DEPENDS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  set(lib qv_${folder})

  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  _qv_header_links(${lib} ${dir} ${folder} include_root)
  if(sources)
    add_library(${lib} ${QV_LIBRARY_TYPE} ${sources} ${headers})
    _qv_library_properties(${lib})
    set(scope PUBLIC)
  else()
    add_library(${lib} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${lib} ${scope} ${include_root})
  target_link_libraries(${lib} ${scope} Qt6::Core PkgConfig::SQLITE3 PkgConfig::SODIUM Threads::Threads)
  foreach(dep IN LISTS QV_DEPENDS)
    target_link_libraries(${lib} ${scope} qv_${dep})
  endforeach()
  qv_use_precompiled_headers(${lib})

  if(IS_DIRECTORY ${dir}/ui)
    set(ui_lib qv_${folder}_ui)
    file(GLOB ui_sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp)
    file(GLOB ui_headers CONFIGURE_DEPENDS ${dir}/ui/*.h)
    _qv_header_links(${ui_lib} ${dir}/ui ${folder}/ui ui_include_root)
    add_library(${ui_lib} ${QV_LIBRARY_TYPE} ${ui_sources} ${ui_headers})
    _qv_library_properties(${ui_lib})
    target_include_directories(${ui_lib} PUBLIC ${ui_include_root})
    target_link_libraries(${ui_lib} PUBLIC ${lib} Qt6::Widgets Qt6::PrintSupport)
    if(NOT folder STREQUAL "core")
      target_link_libraries(${ui_lib} PUBLIC qv_core_ui)
    endif()
    foreach(dep IN LISTS QV_UI_DEPENDS)
      target_link_libraries(${ui_lib} PUBLIC qv_${dep}_ui)
    endforeach()
    qv_use_precompiled_headers(${ui_lib} FORMS)
  endif()
endfunction()

# The Qt and standard headers nearly every file includes, parsed once per build rather than once
# per file. The logic libraries share the core's precompiled header; the forms libraries share the
# core forms library's, which adds the widgets. A precompiled header serves only compiles with the
# same macros defined, so a library never reuses one built with Widgets (its macros differ).
set(QV_PCH_HEADERS <QString> <QStringList> <QDateTime> <QHash> <QVariant> <memory> <optional> <vector>)
set(QV_PCH_FORMS_HEADERS <QWidget> <QDialog> <QLabel> <QPushButton> <QVBoxLayout> <QHBoxLayout> <QGridLayout>
    <QLineEdit> <QComboBox> <QCheckBox> <QTableWidget> <QHeaderView>)

#   qv_use_precompiled_headers(<target> [FORMS])
# FORMS: the target builds on the widgets (a forms library, a program with screens).
function(qv_use_precompiled_headers target)
  cmake_parse_arguments(QV "FORMS" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  if(target STREQUAL "qv_core")
    target_precompile_headers(qv_core PRIVATE ${QV_PCH_HEADERS})
  elseif(target STREQUAL "qv_core_ui")
    target_precompile_headers(qv_core_ui PRIVATE ${QV_PCH_HEADERS} ${QV_PCH_FORMS_HEADERS})
  elseif(QV_FORMS)
    target_precompile_headers(${target} REUSE_FROM qv_core_ui)
  else()
    target_precompile_headers(${target} REUSE_FROM qv_core)
  endif()
endfunction()
