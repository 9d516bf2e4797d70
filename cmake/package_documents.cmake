# The documents a Debian user expects beside the programs: manual pages in
# section 1 and the changelog, gzipped with -9n (maximum compression, no
# name or time stamp) as Debian wants them, and the copyright file.
# corrcompare-cli's page is made by help2man from the built program's
# --help and --version, so the page always says what the program says.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(documents_dir ${CMAKE_BINARY_DIR}/documents)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(documents)

# gzip_document(SOURCE gzipped_name): SOURCE copied and gzipped as gzipped_name.
function(gzip_document source gzipped_name)
  string(REGEX REPLACE "\\.gz$" "" plain ${documents_dir}/${gzipped_name})
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GZIP} -9nf ${plain}
    DEPENDS ${source} VERBATIM)
  set(documents ${documents} ${plain}.gz PARENT_SCOPE)
endfunction()

gzip_document(${packaging_dir}/changelog changelog.gz)
install(FILES ${documents_dir}/changelog.gz ${packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET corrcompare)
  configure_file(${packaging_dir}/corrcompare.1.in ${documents_dir}/source/corrcompare.1 @ONLY)
  gzip_document(${documents_dir}/source/corrcompare.1 corrcompare.1.gz)
  install(FILES ${documents_dir}/corrcompare.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(TARGET corrcompare-cli)
  set(cli_page ${documents_dir}/corrcompare-cli.1)
  add_custom_command(OUTPUT ${cli_page}.gz
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
            ${HELP2MAN} --no-info --section=1 --output=${cli_page}
            "--name=compare two independent correlations from the command line"
            --include=${packaging_dir}/corrcompare-cli.h2m $<TARGET_FILE:corrcompare-cli>
    COMMAND ${GZIP} -9nf ${cli_page}
    DEPENDS corrcompare-cli ${packaging_dir}/corrcompare-cli.h2m VERBATIM)
  list(APPEND documents ${cli_page}.gz)
  install(FILES ${cli_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

add_custom_target(package_documents ALL DEPENDS ${documents})
