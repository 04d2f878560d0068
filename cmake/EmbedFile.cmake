# cmake -DIN=file -DOUT=source.cpp -DID=n -P EmbedFile.cmake
# Writes the bytes of IN as the array kResource<ID> (and its size) into the C++ source OUT.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  set(bytes "0")
else()
  # Twenty bytes a line (CMake's expressions know no counted repeats).
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 20 line)
  string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
endif()
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT}.tmp
"// Generated from resources/${name}; do not edit.
#include <cstddef>

namespace plat::embedded {

extern const unsigned char kResource${ID}[] = {
${bytes}
};
extern const std::size_t kResource${ID}Size = ${size};

}  // namespace plat::embedded
")
file(RENAME ${OUT}.tmp ${OUT})
