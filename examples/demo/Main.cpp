/*
 * Runs the demo from the command line: it prints help or screen names, writes pictures or opens a
 * window. Whatever shows a screen first makes an environment, then installs the host and opens the
 * first screen, and keeps the environment until the picture is written or the window's loop ends.
 * Failures travel as exceptions to `main`, while a calendar file that does not open is passed up
 * as false.
 */
#include "demo/DemoEnvironment.h"
#include "demo/DemoHost.h"
#include "demo/screens/ImportScreen.h"
#include "platform/foundation/Files.h"
#include "platform/graphics/Bitmap.h"
#include "platform/toolkit/views/Application.h"
#include "platform/window/SystemWindow.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace demo {

namespace {

namespace fs = std::filesystem;

/// A new folder that is removed with all that it holds.
class TemporaryFolder {
public:
    TemporaryFolder() : _path(fs::temp_directory_path() / "vesprane-demo-XXXXXX")
    {
        // `mkdtemp` replaces the six X's in place, so the path must end with them and holds the
        // real name afterwards.
        if (!mkdtemp(_path.data()))
            throw Failure("cannot make a temporary folder");
    }
    // A copy would remove the same folder while the first object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        // With an error code, a failed removal is ignored and not thrown out of the destructor.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }

    const std::string& path() const { return _path; }

private:
    std::string _path;
};

std::string usableFolder(const std::string& path)
{
    if (const auto error = createDirectories(path))
        throw Failure("cannot keep data in " + path + ": " + error->localizedDescription);
    return fs::absolute(path);
}

bool hasDisplay()
{
    // A variable that is set but empty counts as not set.
    const auto isSet = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

/// False when the calendar file that was asked for could not be opened; the user has been told.
bool openFirstScreen(const Options& options)
{
    const auto host = DemoHost::install();
    // A calendar file takes precedence over a named screen.
    if (options.calendarFile)
        return openCalendarFile(*host, *options.calendarFile);
    if (options.screen)
        findScreen(*options.screen)->open(*host);
    return true;
}

bool writeScreenshot(const Options& options, const std::string& path)
{
    // Declared before the environment, so it is removed only after the environment is gone. It is
    // made even when a data folder was given, and then stays empty.
    const TemporaryFolder scratch;
    DemoEnvironment environment(options, usableFolder(options.dataFolder.value_or(scratch.path())), false);
    const bool opened = openFirstScreen(options);
    environment.settle();
    // Flushing inside the condition brings out write errors, such as a full disk, before success
    // is reported.
    if (!(std::ofstream(path, std::ios::binary) << Application::shared().frameBuffer().png() << std::flush))
        throw Failure("cannot write " + path);
    return opened;
}

bool writeScreensForLackOfDisplay(Options options)
{
    // The program lies in build/<preset>/.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "screens";
    // For a program at build/debug/demo this is build/screens.
    fs::create_directories(folder);
    bool opened = true;
    if (options.screen || options.calendarFile) {
        opened = writeScreenshot(options, folder / (options.screen.value_or("import") + ".png"));
    } else {
        for (const Screen& screen : allScreens()) {
            // The options were taken by value, so each name can be put in here. Every picture gets
            // an environment of its own, and without a calendar file the result is always true, so
            // it is not kept.
            options.screen = screen.name;
            writeScreenshot(options, folder / (*options.screen + ".png"));
        }
    }
    std::cout << "There is no display, so the screens were written to " << folder.string() << "/\n";
    return opened;
}

bool showWindow(const Options& options)
{
    const std::string folder = options.dataFolder.value_or(HomeFolders::ofCurrentUser().data + "/vesprane-demo");
    DemoEnvironment environment(options, usableFolder(folder), true);
    // Made after the environment, so it is destroyed first, while the environment is still
    // current.
    SystemWindow window;
    if (const auto error = window.open("Vesprane"))
        throw Failure("cannot open a window: " + error->localizedDescription);
    const bool opened = openFirstScreen(options);
    window.run();
    return opened;
}

/// The demo fails when a calendar file that it was given could not be opened, though it goes on to show the rest.
bool run(const Options& options)
{
    // Help and the list return before any environment is made, so they need neither a display nor
    // a data folder.
    if (options.showsHelp) {
        std::cout << Options::usage();
        return true;
    }
    if (options.listsScreens) {
        for (const Screen& screen : allScreens())
            std::cout << screen.name << '\n';
        return true;
    }
    if (options.screenshot)
        return writeScreenshot(options, *options.screenshot);
    return hasDisplay() ? showWindow(options) : writeScreensForLackOfDisplay(options);
}

} // namespace

} // namespace demo

int main(int argc, char** argv)
{
    try {
        // Parsing happens inside the `try`, so an exception thrown for bad options is printed like
        // any other failure.
        return demo::run(demo::Options::parse({argv + 1, argv + argc})) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::cerr << "vesprane-demo: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
