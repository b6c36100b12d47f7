#pragma once

#include "platform/foundation/Error.h"
#include "platform/toolkit/Prelude.h"

#include <memory>
#include <optional>
#include <string>

namespace toolkit {

/// A desktop or touch window that shows the shared application, feeds it input and drives the main run loop. The
/// mouse counts as a finger. There is at most one at a time, on the main thread.
class SystemWindow {
public:
    SystemWindow();
    SystemWindow(const SystemWindow&) = delete;
    ~SystemWindow();

    /// Opens the window at the application's screen size, and sets the environment's screen scale to the display's.
    /// Open it before making any screen. Fails where there is no display.
    [[nodiscard]] std::optional<Error> open(const std::string& title);

    /// Runs until the window is closed. The process sleeps while nothing changes.
    void run();
    /// One round of `run`: does the due work, shows what changed, and waits for input for at most `timeout` seconds.
    void runOnce(std::optional<double> timeout);
    /// Makes `run` return.
    void close();

    /// How often pixels were handed to the display.
    int presentedFrameCount() const;

private:
    class Connection;

    std::unique_ptr<Connection> _connection;
};

} // namespace toolkit
