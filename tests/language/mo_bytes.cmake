# Compiles one PO file with msgfmt and writes its bytes as a C array, so the tests
# hold the catalogue as the program will (from memory), under Wine as natively.
#   cmake -DMSGFMT=... -DPO=... -DMO=... -DOUT=... -DNAME=... [-DENDIANNESS=big] -P mo_bytes.cmake
if(NOT ENDIANNESS)
  set(ENDIANNESS little)
endif()
execute_process(COMMAND ${MSGFMT} --endianness=${ENDIANNESS} -o ${MO} ${PO} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgfmt failed on ${PO}")
endif()
file(READ ${MO} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Made from ${NAME}'s catalogue by mo_bytes.cmake.\nstatic const unsigned char ${NAME}[] = {\n${bytes}\n};\n")
