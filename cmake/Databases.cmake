# The language and system databases are rebuilt whenever their sources change; the main
# database in data/ is written only when it is missing, so a working database is never replaced.
file(GLOB_RECURSE QV_DB_SOURCES CONFIGURE_DEPENDS ${QV_DB_SOURCE_DIR}/*.sql ${QV_DB_SOURCE_DIR}/*.tsv)
set(QV_DB_STAMP ${CMAKE_BINARY_DIR}/databases.stamp)
add_custom_command(
  OUTPUT ${QV_DB_STAMP}
  COMMAND qvdbgen --source ${QV_DB_SOURCE_DIR} --check
  COMMAND qvdbgen --source ${QV_DB_SOURCE_DIR} --out ${QV_PROGRAM_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${QV_DB_STAMP}
  DEPENDS qvdbgen ${QV_DB_SOURCES}
  COMMENT "Generating the Quorvane databases"
  VERBATIM)
add_custom_target(databases ALL DEPENDS ${QV_DB_STAMP})
