#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/toolkit/input/GestureRecognizer.h"

namespace toolkit {

class ScrollView;
class TouchDispatcher;

/// Decides who gets one touch: the first recognizer to claim it, or else the view on which it landed.
class TouchContest final : public Object {
public:
    TouchContest(TouchDispatcher& dispatcher, const Ref<Touch>& touch);

    const Ref<Touch>& touch() const { return _touch; }
    /// Whether a recognizer has claimed the touch.
    bool isDecided() const { return _isDecided; }

    void begin();
    void update(TouchPhase phase, Point location, double timestamp);
    /// Lets go of the touch without telling anyone.
    void abandon();

private:
    /// What the view has heard of the touch.
    enum class Delivery { Withheld, Begun, Over };

    void _catchMovingScrollViews();
    void _gatherRecognizers();
    bool _follows(const Ref<GestureRecognizer>& recognizer) const;
    void _informRecognizers();
    void _claim(const Ref<GestureRecognizer>& winner);
    void _beginDeliveryIfDue();
    void _endDelivery(TouchPhase phase);
    void _send(TouchPhase phase, Point location);

    TouchDispatcher& _dispatcher;
    Ref<Touch> _touch;
    std::vector<Ref<GestureRecognizer>> _recognizers;
    std::vector<Ref<ScrollView>> _caughtScrollViews;
    Subscription _scrollGrace;
    Delivery _delivery = Delivery::Withheld;
    bool _isDecided = false;
    bool _isInforming = false;
    bool _stopsScrolling = false;
};

} // namespace toolkit
