# Writes OUT, a header defining NAME as the version of something the game makes and keeps in the
# user's cache (its art, its sounds): a digest of the files that make it (SOURCES, separated by "|"),
# so that what another build made is never taken from the cache. The header is rewritten only when
# the digest changes.
string(REPLACE "|" ";" files "${SOURCES}")
list(SORT files)
set(all "")
foreach(file IN LISTS files)
  file(SHA256 "${file}" digest)
  string(APPEND all "${digest}")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING "${digest}" 0 16 digest)
file(WRITE "${OUT}.new" "#pragma once\n// Made by the build: a digest of the code that makes what the name says.\n#define ${NAME} \"${digest}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
