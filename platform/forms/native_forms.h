// Between the members of TForm and TApplication, written once in this folder, and the
// backend's top-level windows and message loop (not for the window units). Each backend
// defines all of these.
#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "native_widget.h"

namespace forms {
class TForm;
}

namespace forms::detail {

struct NativeApplication;

// Forms' windows. What a form's window reports to its form, from the message loop.
struct FormWindowEvents {
  // The window system made the window the active one.
  std::function<void()> onActivated;
  // The close box, the task bar's close command or the system's close key asked the window
  // to close; the window itself stays as it is.
  std::function<void()> onCloseRequest;
};

// A new hidden top-level window for a form. A platform whose windows have owners makes it
// belong to owner's window (nullptr: none): it then stays above it.
NativeWidget* CreateFormWindow(const NativeWidget* owner, FormWindowEvents events);

// Shows the window above the others and asks the window system to make it the active one;
// the activation, when granted, is reported later through onActivated.
void ShowFormWindow(NativeWidget* window);
void HideFormWindow(NativeWidget* window);

// Makes the window the active one now, where the window system lets the program.
void ActivateFormWindow(NativeWidget* window);

// Keeps mouse, keyboard and Click away from the window and its controls, which keep their
// own state and their looks; each call blocks once more, each UnblockInput undoes one.
// InputBlocked (native_controls.h) tells whether a widget's window is blocked now.
void BlockInput(NativeWidget* window);
void UnblockInput(NativeWidget* window);

// Gives the keyboard focus to the widget of window that is to hold it when the window is
// active: the one that held it when the window last lost the activation or its input, or
// the one given it since (FocusWidget). False, and nothing done, when there is none inside
// the window any more.
bool ReturnFocus(NativeWidget* window);

// The application. The platform's application state, made once per application object and
// ended by NativeApplicationDeleter (application.h).
NativeApplication* StartNativeApplication(int& argc, char** argv);
// The path of the program file, UTF-8; empty when the platform does not tell.
std::string ProgramFilePath();
// The logical pixels per inch of the primary screen; 0 without a screen.
double ScreenLogicalDpi();
// A message box: the text and an OK button under caption, with an error icon for an error; it
// belongs to owner's window (nullptr: none) and returns when it is closed, the timers ticking
// meanwhile.
enum class BoxKind { Message, Error };
void RunBox(const TForm* owner, std::string_view caption, std::string_view text, BoxKind kind);
// Whether the program's icon resource of that name can be read in the square size in pixels
// (the Qt backend reads the resource file ":/<name>/<size>.png").
bool ProgramIconReadable(std::string_view resource, int size);
// Makes the icon resource, in the sizes, the icon of the program's windows: of windows, and
// of those made later where the platform has an icon for the whole program. False, nothing
// changed, when the platform cannot take it in the sizes its windows show.
bool UseProgramIcon(std::string_view resource, std::span<const int> sizes,
                    std::span<NativeWidget* const> windows);

// The message loop. Waits until a message waits or bound has passed, whichever comes first,
// then handles what waits (at least one message, where one came).
void WaitForMessages(std::chrono::milliseconds bound);
// Handles every message that waits now (input, posted events, painting, due timers) and
// returns without waiting.
void HandleAllWaitingMessages();
// The outermost loop's work between two waits, outside every handler: what the platform
// defers until then (objects whose deletion was queued).
void FinishOuterLoopPass();

}  // namespace forms::detail
