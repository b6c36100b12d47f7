/*
 * Runs an application on a simulated screen and clock, and reports what a user could see there.
 * Time passes only through advance and settle, which run queued work and layout between steps.
 * Questions about texts start from a walk over the view tree that leaves out hidden, clipped and
 * covered views, while colours and pictures come from a freshly rendered frame.
 */
#include "support/device/TestDevice.h"

#include "platform/foundation/Files.h"
#include "platform/graphics/Bitmap.h"
#include "platform/toolkit/animation/FrameClock.h"
#include "platform/toolkit/navigation/ViewController.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

constexpr Size kPhoneScreen{320, 568};
constexpr Size kTabletScreen{768, 1024};
constexpr int kMostFramesToSettle = 60 * 30;
/// While nothing moves, time passes in steps that double from one frame up to this.
constexpr double kLongestStep = 600;
constexpr float kLeastVisibleAlpha = 0.01f;

struct Sighting {
    Ref<View> view;
    Rect rect;
    bool isOpaque;
};

// Adds views from back to front, a parent before its subviews, which the test for covering views
// relies on. Alpha multiplies on the way down: 0.5 inside 0.5 counts as 0.25. A hidden view ends
// its whole branch, but one with an empty rectangle does not, as its subviews may reach outside it
// unless it clips.
void collect(const Ref<View>& view, Rect clip, float alpha, std::vector<Sighting>& sightings)
{
    alpha *= view->alpha();
    if (view->isHidden() || alpha < kLeastVisibleAlpha)
        return;

    const Rect rect = view->convertRectToView(view->bounds(), nullptr).intersection(clip);
    if (!rect.isEmpty())
        sightings.push_back({view, rect, alpha >= 1 && view->backgroundColor().isOpaque()});
    for (const auto& subview : view->subviews())
        collect(subview, view->clipsToBounds() ? rect : clip, alpha, sightings);
}

std::vector<std::string> textsOf(const Ref<View>& view)
{
    std::vector<std::string> texts;
    std::istringstream stream(view->visibleText());
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty())
            texts.push_back(line);
    }
    return texts;
}

} // namespace

TestDevice::TestDevice(Model model, float scale, Threading threading) : _environment(threading)
{
    become(model, scale);
}

TestDevice::~TestDevice()
{
    // Screens go while the world that they know is still whole.
    application().cancelAllTouches();
    window()->setRootViewController(nullptr);
    for (const auto& view : window()->subviews())
        view->removeFromSuperview();
}

void TestDevice::become(Model model, float scale)
{
    _environment.setDeviceKind(model == Model::Tablet ? DeviceKind::Tablet : DeviceKind::Phone);
    _environment.setScreenScale(scale);
    application().setScreenSize(model == Model::Tablet ? kTabletScreen : kPhoneScreen);
}

void TestDevice::rotateTo(InterfaceOrientation orientation)
{
    application().rotateTo(orientation);
    settle();
}

void TestDevice::show(const Ref<ViewController>& controller)
{
    window()->setRootViewController(controller);
    settle();
}

void TestDevice::show(const Ref<View>& view)
{
    // A view without a size fills the application frame and follows its changes; one that has a
    // size keeps its own frame.
    if (view->frame().size() == Size()) {
        view->setFrame(window()->applicationFrame());
        view->setAutoresizingMask(Autoresizing::FlexibleSize);
    }
    window()->addSubview(view);
    settle();
}

void TestDevice::advance(Duration duration)
{
    _update();
    double step = kFrameInterval;
    for (double left = duration.count(); left > 0; left -= step) {
        // An idle screen takes steps of 2, 4, 8 frames and so on, which makes long waits cheap. As
        // soon as something animates, the step falls back to one frame, and doubling starts again
        // from there. The time left caps the step, so the total is exactly the duration asked for.
        step = std::min(left, application().isAnimating() ? kFrameInterval : std::min(2 * step, kLongestStep));
        _environment.advance(step);
        _update();
    }
}

void TestDevice::settle()
{
    _update();
    // Only animations are waited for, so a timer that is due later does not hold this up. An
    // endless animation ends in the exception after 1800 frames.
    for (int frame = 0; application().isAnimating(); ++frame) {
        if (frame == kMostFramesToSettle)
            throw std::runtime_error("The screen does not come to rest");
        _environment.advance(kFrameInterval);
        _update();
    }
    application().renderFrame();
}

void TestDevice::_update()
{
    _environment.drain();
    window()->layoutIfNeeded();
    // Layout can queue work of its own, which would otherwise wait for the next step.
    _environment.drain();
}

std::vector<Ref<View>> TestDevice::_visibleViews()
{
    window()->layoutIfNeeded();
    std::vector<Sighting> sightings;
    collect(window(), window()->bounds(), 1, sightings);

    std::vector<Ref<View>> views;
    for (auto sighting = sightings.begin(); sighting != sightings.end(); ++sighting) {
        // A view counts as covered when a single opaque view in front contains all of its visible
        // rectangle; two that each hide half do not add up. Its own descendants are left out,
        // since a container filled by its content is still on screen.
        const auto covers = [&](const Sighting& front) {
            return front.isOpaque && front.rect.contains(sighting->rect) &&
                   !front.view->isDescendantOfView(sighting->view);
        };
        if (std::none_of(sighting + 1, sightings.end(), covers))
            views.push_back(sighting->view);
    }
    return views;
}

std::vector<std::string> TestDevice::visibleTexts()
{
    std::vector<std::string> texts;
    for (const auto& view : _visibleViews())
        std::ranges::move(textsOf(view), std::back_inserter(texts));
    return texts;
}

bool TestDevice::shows(std::string_view text)
{
    return viewWithText(text) != nullptr;
}

Ref<View> TestDevice::viewWithText(std::string_view text)
{
    Ref<View> exact;
    Ref<View> partial;
    // Later views lie further in front and overwrite earlier finds, so the frontmost match wins. A
    // view with "Save" as a whole line is preferred to one with "Save as", even if that one is in
    // front.
    for (const auto& view : _visibleViews()) {
        if (view->visibleText().find(text) == std::string::npos)
            continue;
        const auto texts = textsOf(view);
        (std::ranges::find(texts, text) != texts.end() ? exact : partial) = view;
    }
    return exact ? exact : partial;
}

Rect TestDevice::visibleRectOf(const Ref<View>& view)
{
    // Uses the frames as they are, so callers lay out the window first. Only clipping ancestors
    // cut the rectangle; views in front do not. A view outside a window gives the null rectangle.
    Rect rect = view->convertRectToView(view->bounds(), nullptr);
    for (auto ancestor = view->superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor->clipsToBounds())
            rect = rect.intersection(ancestor->convertRectToView(ancestor->bounds(), nullptr));
    }
    return view->window() ? rect : Rect::null();
}

Color TestDevice::colorAt(Point point)
{
    application().renderFrame();
    return application().frameBuffer().colorAt(point);
}

void TestDevice::writePng(const std::string& path)
{
    application().renderFrame();
    if (writeFileAtomically(path, application().frameBuffer().png()))
        throw std::runtime_error("Cannot write " + path);
}

} // namespace support
