# Writes the page's service worker into SITE_DIR from TEMPLATE, its
# @SITE_VERSION@ the SHA-256 of every file the site serves (their paths and
# contents), so that any change to the engine, the page or the gallery
# gives the worker a new cache. Run by cmake -P after the site is copied;
# the file is rewritten only when the hash changes.
file(GLOB_RECURSE served RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM served service-worker.js)
list(SORT served)
set(digests "")
foreach(path ${served})
  file(SHA256 ${SITE_DIR}/${path} digest)
  string(APPEND digests "${path} ${digest}\n")
endforeach()
string(SHA256 whole "${digests}")
string(SUBSTRING "${whole}" 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE_DIR}/service-worker.js @ONLY)
