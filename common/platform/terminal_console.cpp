#include "common/platform/terminal_console.h"

#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

// ncurses defines macros (such as `timeout`) that clash with ordinary names: keep it last.
#include <curses.h>

#include "common/platform/cp437.h"
#include "common/platform/terminal_signals.h"

namespace tav {
namespace {

// PC colour number (0 black, 1 blue, ... 6 brown, 7 white) to the curses colour.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The glyph drawn for each byte; an ASCII stand-in where the terminal's locale cannot show
// the real one in one column.
std::array<wchar_t, 256> g_glyphs;

wchar_t ascii_stand_in(uint8_t b) {
  if (b >= 32 && b < 127) return b;
  if (b == 0xB3 || b == 0xBA) return L'|';
  if (b == 0xC4 || b == 0xCD) return L'-';
  if (b >= 0xB4 && b <= 0xDA) return L'+';
  if ((b >= 0xB0 && b <= 0xB2) || (b >= 0xDB && b <= 0xDF)) return L'#';
  if (b == 0 || b == 0xFF) return L' ';
  return L'?';
}

void build_glyphs() {
  for (int b = 0; b < 256; ++b) {
    wchar_t g = static_cast<wchar_t>(cp437_to_unicode(static_cast<uint8_t>(b)));
    g_glyphs[b] = ::wcwidth(g) == 1 ? g : ascii_stand_in(static_cast<uint8_t>(b));
  }
}

// Terminals run with the "C" locale (containers, CI) still show UTF-8 nearly everywhere.
void choose_locale() {
  ::setlocale(LC_ALL, "");
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0) return;
  const char* ctype = ::setlocale(LC_CTYPE, nullptr);
  if (ctype && (std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)) {
    ::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

bool mono_from_environment() {
  const char* mono = std::getenv("TAVRENNA_MONO");
  return mono && *mono && std::strcmp(mono, "0") != 0;
}

long ms_since(std::chrono::steady_clock::time_point t) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
          .count());
}

SCREEN* g_screen = nullptr;

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::open(std::string* error) {
  std::unique_ptr<TerminalConsole> c(new TerminalConsole());
  if (!c->start(error)) return nullptr;
  return c;
}

bool TerminalConsole::start(std::string* error) {
  if (g_screen) {
    *error = "the terminal is already in use";
    return false;
  }
  choose_locale();
  build_glyphs();
  terminal_signals::save_modes();
  g_screen = newterm(nullptr, stdout, stdin);
  if (!g_screen) {
    const char* term = std::getenv("TERM");
    *error = std::string("cannot use the terminal type \"") + (term ? term : "") + "\"";
    return false;
  }
  set_term(g_screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded by KeyDecoder from the raw bytes
  monochrome_ = mono_from_environment() || !has_colors();
  if (has_colors()) {
    start_color();
    sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    int fg_count = sixteen_colours_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < fg_count; ++fg) {
        short fg_colour = static_cast<short>(kCursesColour[fg & 7] + (fg & 8));
        init_pair(static_cast<short>(1 + fg + fg_count * bg), fg_colour, kCursesColour[bg]);
      }
    }
  }
  terminal_signals::install(terminal_signals::restore_sequence_from_terminfo());
  curs_set(0);
  clear();
  return true;
}

TerminalConsole::~TerminalConsole() {
  if (!g_screen) return;
  if (!suspended_) endwin();
  terminal_signals::uninstall();
  delscreen(g_screen);
  g_screen = nullptr;
}

void TerminalConsole::draw_cell(int row, int col, Cell c) {
  int fg = c.attr & 15, bg = (c.attr >> 4) & 7;
  attr_t attrs = (c.attr & 128) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (monochrome_) {
    // Without colours: reverse video for a lit background, bold for bright, nothing shown
    // where foreground and background are alike (the non-display slot).
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
    if (fg == 1 && bg == 0) attrs |= A_UNDERLINE;
    if ((fg & 7) == bg) c.ch = ' ';
  } else if (sixteen_colours_) {
    pair = static_cast<short>(1 + fg + 16 * bg);
  } else {
    pair = static_cast<short>(1 + (fg & 7) + 8 * bg);
    if (fg & 8) attrs |= A_BOLD;
  }
  wchar_t text[2] = {g_glyphs[c.ch], L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  mvadd_wch(row - 1, col - 1, &cc);
}

std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) return lines;
  const size_t w = static_cast<size_t>(width);
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end;
    if (word.empty()) break;
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (line.size() > w) {  // a word longer than the window is cut
      lines.push_back(line.substr(0, w));
      line.erase(0, w);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void TerminalConsole::draw_too_small(int rows, int cols) {
  if (!too_small_) clear();
  too_small_ = true;
  drawn_valid_ = false;
  char message[120];
  std::snprintf(message, sizeof message,
                "Tavrenna needs a window of at least 80 x 25; this one is %d x %d. "
                "Please enlarge it.",
                cols, rows);
  erase();
  attrset(A_NORMAL);
  const std::vector<std::string> lines = wrap_words(message, cols);
  for (int row = 0; row < rows && static_cast<size_t>(row) < lines.size(); ++row)
    mvaddnstr(row, 0, lines[static_cast<size_t>(row)].c_str(), cols);
  curs_set(0);
  refresh();
}

void TerminalConsole::draw() {
  last_flush_ = Clock::now();
  if (suspended_) return;
  if (terminal_signals::take_resize()) apply_resize();
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  if (rows < Screen::kRows || cols < Screen::kCols) {
    draw_too_small(rows, cols);
    return;
  }
  if (too_small_) {
    too_small_ = false;
    clear();
  }
  int cursor = screen_.cursor_visible()
                   ? screen_.cursor_row() * 100 + std::min(screen_.cursor_col(), Screen::kCols)
                   : 0;
  if (drawn_valid_ && screen_.generation() == drawn_generation_ && cursor == drawn_cursor_) {
    return;
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      Cell c = screen_.cell(row, col);
      Cell& shown = drawn_[(row - 1) * Screen::kCols + (col - 1)];
      if (drawn_valid_ && c == shown) continue;
      draw_cell(row, col, c);
      shown = c;
    }
  }
  drawn_valid_ = true;
  drawn_generation_ = screen_.generation();
  drawn_cursor_ = cursor;
  if (cursor) {
    move(cursor / 100 - 1, cursor % 100 - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

void TerminalConsole::apply_resize() {
  struct winsize ws {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  clear();
  drawn_valid_ = false;
}

void TerminalConsole::take_input(int timeout_ms) {
  struct pollfd p {
    STDIN_FILENO, POLLIN, 0
  };
  int n = ::poll(&p, 1, timeout_ms);
  if (n <= 0) return;  // nothing, or a signal (a resize is seen at the next draw)
  char buf[256];
  ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
  if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
    input_closed_ = true;
    return;
  }
  if (got > 0) decoder_.feed(std::string_view(buf, static_cast<size_t>(got)));
  if (decoder_.pending() && !escape_waiting_) {
    escape_waiting_ = true;
    escape_since_ = Clock::now();
  }
  if (!decoder_.pending()) escape_waiting_ = false;
}

void TerminalConsole::expire_escape_if_due() {
  if (escape_waiting_ && ms_since(escape_since_) >= KeyDecoder::kEscapeDelayMs) {
    decoder_.expire();
    escape_waiting_ = false;
  }
}

Key TerminalConsole::read_key(const std::function<void()>& idle) {
  Clock::time_point last_idle{};
  bool idle_ran = false;
  for (;;) {
    if (std::optional<Key> k = decoder_.next()) return *k;
    // The terminal has gone away: end the run as an exhausted script would.
    if (input_closed_) throw ScriptEnded{};
    if (idle && (!idle_ran || ms_since(last_idle) >= kIdleIntervalMs)) {
      idle();
      idle_ran = true;
      last_idle = Clock::now();
    }
    draw();
    // Waking now and then also catches a window change that came just before the wait.
    long wait = idle ? std::max(1L, kIdleIntervalMs - ms_since(last_idle)) : kIdleIntervalMs;
    if (escape_waiting_) {
      wait =
          std::max(0L, std::min<long>(wait, KeyDecoder::kEscapeDelayMs - ms_since(escape_since_)));
    }
    take_input(static_cast<int>(wait));
    expire_escape_if_due();
  }
}

std::optional<Key> TerminalConsole::poll_backend() {
  Clock::time_point now = Clock::now();
  if (now - last_flush_ >= std::chrono::milliseconds(kFlushIntervalMs)) draw();
  if (std::optional<Key> k = decoder_.next()) return k;
  // Long jobs poll between records: look at the terminal at most once a millisecond.
  if (!input_closed_ && now - last_input_check_ >= std::chrono::milliseconds(1)) {
    last_input_check_ = now;
    take_input(0);
  }
  expire_escape_if_due();
  std::optional<Key> key = decoder_.next();
  // Reports poll at every line, far more often than the clock needs reading: while the
  // clock readings come less than kQuickPollUs apart, more polls in between pass unasked
  // (up to kMaxQuietPolls); polls that come slowly read it every time.
  const auto since = now - last_poll_;
  last_poll_ = now;
  if (key) {
    quiet_stride_ = 0;
  } else if (since < std::chrono::microseconds(kQuickPollUs)) {
    quiet_stride_ = std::min<long>(quiet_stride_ * 2 + 1, kMaxQuietPolls);
  } else {
    quiet_stride_ /= 2;
  }
  quiet_polls_ = quiet_stride_;
  return key;
}

void TerminalConsole::tone(int, int) {
  if (!suspended_) beep();
}

void TerminalConsole::suspend() {
  if (suspended_) return;
  draw();
  endwin();
  suspended_ = true;
  // A screen holding only a short message (the hint how to come back from the shell)
  // stays readable above what runs next.
  int last = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (screen_.row_text(row).find_first_not_of(' ') != std::string::npos) last = row;
  }
  if (last > 0 && last <= 3) {
    for (int row = 1; row <= last; ++row) {
      std::string text = screen_.row_text(row);
      text.erase(text.find_last_not_of(' ') + 1);
      std::string line;
      for (char b : text)
        append_utf8(line, static_cast<char32_t>(g_glyphs[static_cast<uint8_t>(b)]));
      std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
  }
}

void TerminalConsole::resume() {
  if (!suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  clearok(curscr, TRUE);
  apply_resize();
  draw();
}

std::unique_ptr<Console> make_terminal_console() {
  std::string error;
  std::unique_ptr<TerminalConsole> c = TerminalConsole::open(&error);
  if (!c) std::fprintf(stderr, "tavrenna: %s\n", error.c_str());
  return c;
}

}  // namespace tav
