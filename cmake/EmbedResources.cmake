# Compiles the program's embedded resources into a target. Every file of the resource folder
# whose name starts with its numeric id ("500-import-log.svg") becomes the resource with that id;
# other files (notes, drawing sources) are left out. Each file turns into a byte array of its
# own source file, rebuilt when the file changes; one table lists them by id.

set(LOGANALYSER_EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(loganalyser_embed_resources target folder)
  file(GLOB files CONFIGURE_DEPENDS ${folder}/[0-9]*)
  set(out_dir ${CMAKE_BINARY_DIR}/embedded_resources)
  set(sources "")
  set(declarations "")
  set(seen "")
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(NOT name MATCHES "^([0-9]+)[-.]")
      continue()
    endif()
    math(EXPR id "${CMAKE_MATCH_1}")
    if(id IN_LIST seen)
      message(FATAL_ERROR "Two resource files have the id ${id} (${name})")
    endif()
    list(APPEND seen ${id})
    set(source ${out_dir}/resource_${id}.cpp)
    add_custom_command(
      OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${source} -DID=${id}
              -P ${LOGANALYSER_EMBED_FILE_SCRIPT}
      DEPENDS ${file} ${LOGANALYSER_EMBED_FILE_SCRIPT}
      COMMENT "Embedding resource ${name}"
      VERBATIM)
    list(APPEND sources ${source})
    string(APPEND declarations
      "extern const unsigned char kResource${id}[];\nextern const std::size_t kResource${id}Size;\n")
  endforeach()
  # Ids ascend in the table, so that a lookup can search it by halves. An empty folder still
  # gives the array one (unused) entry.
  list(SORT seen COMPARE NATURAL)
  list(LENGTH seen count)
  set(entries "")
  foreach(id IN LISTS seen)
    string(APPEND entries "    {${id}, kResource${id}, &kResource${id}Size},\n")
  endforeach()
  if(count EQUAL 0)
    set(entries "    {0, nullptr, nullptr},\n")
  endif()
  set(table ${out_dir}/resource_table.cpp)
  file(CONFIGURE OUTPUT ${table} CONTENT
"// Generated from the resource folder by cmake/EmbedResources.cmake; do not edit.
#include \"platform/system/embedded_resources.h\"

namespace plat::embedded {

@declarations@
const Resource kResources[] = {
@entries@};
const std::size_t kResourceCount = @count@;

}  // namespace plat::embedded
" @ONLY)
  target_sources(${target} PRIVATE ${table} ${sources})
endfunction()
