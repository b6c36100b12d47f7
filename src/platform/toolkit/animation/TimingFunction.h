#pragma once

namespace toolkit {

/// A cubic Bézier curve from (0, 0) to (1, 1) that turns the share of time passed into progress.
struct TimingFunction {
    float x1 = 0;
    float y1 = 0;
    float x2 = 1;
    float y2 = 1;

    static constexpr TimingFunction linear() { return {}; }
    static constexpr TimingFunction easeIn() { return {0.42f, 0, 1, 1}; }
    static constexpr TimingFunction easeOut() { return {0, 0, 0.58f, 1}; }
    static constexpr TimingFunction easeInOut() { return {0.42f, 0, 0.58f, 1}; }
    /// The default curve: a quick start and a long, soft landing.
    static constexpr TimingFunction standard() { return {0.25f, 0.1f, 0.25f, 1}; }
    /// Leaves at full speed and glides to rest, for things that slide in or out.
    static constexpr TimingFunction glide() { return {0.2f, 0.8f, 0.2f, 1}; }

    double progressAt(double time) const;

    bool operator==(const TimingFunction&) const = default;
};

} // namespace toolkit
