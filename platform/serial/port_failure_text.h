// Why a port fails, in the words of the user interface: the reason in Russian and what to do
// about it, for the tooltips of the port choices and for the line on stderr.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "serial_port.h"
#include "system_ports.h"

namespace serial {

// Whom the advice is for: a port named by its device path rather than a COM number (no
// [Ports] entry to mend), and a console user, who runs the command again instead of pressing
// the window's Start button.
struct AdviceFor {
  bool devicePath = false;
  bool console = false;
};

// The reason and what to do, in one line, for the port of comName (with devicePath: the
// device's path). Empty for kind None. Its first sentence names the kind alone; the sentences
// after it name the specific cause where the error's detail tells it: the missing device or COM
// number, the [Ports] entry as written, the group to join or the device mode that forbids
// access (never group root), the program that holds the port or the command that finds it.
std::string PortFailureAdvice(std::string_view comName, const PortError& error,
                              const AdviceFor& audience = {});

// The tooltip of a port choice: the device it stands for, and when a problem is known, the
// advice and the OS's words on lines of their own. Empty when the name stands for no device.
std::string PortHint(std::string_view comName, std::string_view device,
                     const std::optional<PortError>& problem);

// One line for stderr about a failed open: the program, the port, its device, the advice and
// the OS's words.
std::string PortFailureLine(std::string_view comName, std::string_view device,
                            const PortError& error);

// The same two for a COM name of the machine: its device and what ports knows against it.
std::string PortHint(const SystemPortOpener& ports, std::string_view comName);
std::string PortFailureLine(const SystemPortOpener& ports, std::string_view comName);

// The reason for the last failed open of ports, for the port of comName, in the words of
// PortFailureAdvice(): what a window shows under its own "cannot open" line.
std::string LastOpenFailureText(const SystemPortOpener& ports, std::string_view comName);

}  // namespace serial
