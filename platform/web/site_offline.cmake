# Writes the page's service worker (sw.js) from its template, its cache named for this build:
# the first 16 hex digits of a SHA-256 over every file of the page, so any change to any of
# them makes a new cache and drops the old.
#
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -DFILES="index.html;..." -P site_offline.cmake
set(digests "")
set(quoted "'./'")
foreach(f IN LISTS FILES)
  file(SHA256 "${SITE}/${f}" digest)
  string(APPEND digests "${f} ${digest}\n")
  string(APPEND quoted ", '${f}'")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING "${all}" 0 16 NC_SITE_HASH)
set(NC_SITE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
