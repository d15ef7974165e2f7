// The page's clipboard (navigator.clipboard) for the game's Copy and Paste: SDL has none in a
// browser. Reading it is asynchronous and may be refused (no permission, no secure page): the
// answer is taken in a later frame, an empty text when there is none.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/web/page.h"

namespace {

// clang-format off
EM_JS(void, clipboardWrite, (const char* text), {
  var t = UTF8ToString(text);
  try {
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(t).catch(function () {});
  } catch (e) {
    // A browser that refuses simply copies nothing.
  }
});

EM_JS(void, clipboardAsk, (), {
  Module['ninecellsPasted'] = null;
  var done = function (t) { Module['ninecellsPasted'] = typeof t === 'string' ? t : ""; };
  try {
    if (navigator.clipboard && navigator.clipboard.readText)
      navigator.clipboard.readText().then(done, function () { done(""); });
    else
      done("");
  } catch (e) {
    done("");
  }
});

// The answer's length in bytes, or -1 while there is none; with room, the text itself.
EM_JS(int, clipboardTake, (char* out, int size), {
  var t = Module['ninecellsPasted'];
  if (typeof t !== 'string') return -1;
  var n = lengthBytesUTF8(t);
  if (n + 1 <= size) {
    stringToUTF8(t, out, size);
    Module['ninecellsPasted'] = undefined;
  }
  return n;
});
// clang-format on

}  // namespace

namespace plat {

void webCopy(const std::string& text) {
  clipboardWrite(text.c_str());
}

void webAskClipboard() {
  clipboardAsk();
}

bool webTakeClipboard(std::string& text) {
  int n = clipboardTake(nullptr, 0);
  if (n < 0) return false;
  // A code is short; whatever a clipboard holds beyond 64 KB is no code.
  if (n > 65536) {
    std::vector<char> none(1);
    text.clear();
    clipboardTake(none.data(), 0);
    return true;
  }
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  clipboardTake(buffer.data(), n + 1);
  text.assign(buffer.data(), static_cast<std::size_t>(n));
  return true;
}

}  // namespace plat
