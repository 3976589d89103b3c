// A test-only program on the terminal backend: it draws a frame, every glyph class of code
// page 437, data bytes that look like escape sequences, and text in several attributes;
// then it shows each key it reads as "KEY n" or "EXT n". F10 ends it normally, "A" makes
// it abort (to see the terminal restored after a crash), "S" runs a shell command between
// suspend() and resume(), "M" does so after leaving a one-line message on the screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/platform/console.h"
#include "common/platform/host.h"

namespace {

void draw(tav::Screen& s) {
  s.set_attr(0x07);
  s.clear();
  s.set_attr(0x0E);
  s.write_at(1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB");
  s.write_at(25, 1, "\xC8" + std::string(78, '\xCD') + "\xBC");
  s.set_attr(0x07);
  s.write_at(3, 3, "LOW:\x01\x02\x03\x04\x05\x06 ARROWS:\x18\x19\x1A\x1B HOUSE:\x7F");
  s.write_at(4, 3,
             "HIGH:\x81\x82\x84\x94\xA4 BOX:\xDA\xC4\xBF\xB3\xC0\xD9 BLOCKS:\xB0\xB1\xB2\xDB");
  s.write_at(5, 3,
             "DATA:\x1b[2J\x1b]0;x\x07\x9b"
             "end");
  s.set_attr(0x04);
  s.write_at(7, 3, "RED");
  s.set_attr(0x1E);
  s.write_at(7, 8, "YELLOW-ON-BLUE");
  s.set_attr(0x70);
  s.write_at(7, 24, "REVERSE");
  s.set_attr(0x8A);
  s.write_at(7, 33, "BLINK");
  s.set_attr(0x07);
  s.write_at(10, 3, "Last key: none");
}

}  // namespace

int main() {
  unsetenv("TAVRENNA_KEYS");
  std::unique_ptr<tav::Console> console = tav::make_console_from_environment();
  if (!console) return 2;
  tav::Screen& s = console->screen();
  draw(s);
  int idles = 0;
  auto idle = [&] { s.write_at(12, 3, "idle " + std::to_string(++idles > 0)); };
  for (;;) {
    tav::Key k = console->read_key(idle);
    char text[40];
    std::snprintf(text, sizeof text, "Last key: %s %d.   ", k.extended ? "EXT" : "KEY", k.code);
    s.write_at(10, 3, text);
    if (k == tav::keys::F(10)) break;
    if (k.is_char('A')) std::abort();
    if (k.is_char('S') || k.is_char('M')) {
      if (k.is_char('M')) {  // a short message is left readable above the command
        s.clear();
        s.write_at(1, 1, "Back with EXIT \x10");
      }
      console->suspend();
      tav::host().run_shell_command("echo shell here; read line");
      console->resume();
      if (k.is_char('M')) draw(s);
    }
    if (k.is_char('B')) console->tone(63, 2);
  }
  return 0;
}
