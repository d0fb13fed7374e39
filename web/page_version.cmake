# Writes the page's service worker with the SHA-256 of each of the page's files and of them all: run by the web build after every link.
#
#   cmake -DPAGE_DIR=... -DTEMPLATE=.../service_worker.js.in -DFILES=a,b,c -P page_version.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 "${PAGE_DIR}/${file}" hash)
  string(APPEND hashes "${file}:${hash}\n")
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "'${file}': '${hash}'")
endforeach()
string(SHA256 LAVOREL_PAGE_VERSION "${hashes}")
string(SUBSTRING "${LAVOREL_PAGE_VERSION}" 0 16 LAVOREL_PAGE_VERSION)
set(LAVOREL_PAGE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/service_worker.js" @ONLY)
