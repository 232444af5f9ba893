#include "platform/terminal_pause.hpp"

#include <io.h>
#include <windows.h>

namespace vantorel::platform {
namespace {

// What the console control handler puts back; set before it is installed.
HANDLE gConsole = INVALID_HANDLE_VALUE;
DWORD gUserMode = 0;

// Ctrl+C, Ctrl+Break, closing the window, logging off: the console's
// input mode is put back, and the default handler then ends the process.
BOOL WINAPI restoreConsole(DWORD) {
  SetConsoleMode(gConsole, gUserMode);
  return FALSE;
}

// A key that a person presses as "any key": not Shift, Ctrl, Alt or a lock
// key alone.
bool isAnyKey(const KEY_EVENT_RECORD& key) {
  if (!key.bKeyDown) return false;
  switch (key.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return false;
    default:
      return true;
  }
}

}  // namespace

void TerminalPause::wait(text::Writer& out) {
  const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  DWORD mode = 0;
  // Not a console (a pipe, a file): no one to wait for.
  if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return;

  out.text("Press any key to continue . . . ");
  out.flush();
  gConsole = console;
  gUserMode = mode;
  SetConsoleCtrlHandler(restoreConsole, TRUE);
  // One key, unechoed, without Enter; Ctrl+C stays a signal.
  constexpr DWORD kLineAndEcho = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  SetConsoleMode(console, (mode & ~kLineAndEcho) | ENABLE_PROCESSED_INPUT);
  INPUT_RECORD record;
  DWORD got = 0;
  while (ReadConsoleInputW(console, &record, 1, &got) && got == 1) {
    if (record.EventType == KEY_EVENT && isAnyKey(record.Event.KeyEvent)) break;
  }
  SetConsoleMode(console, mode);
  SetConsoleCtrlHandler(restoreConsole, FALSE);
  out.endLine();
  out.flush();
}

}  // namespace vantorel::platform
