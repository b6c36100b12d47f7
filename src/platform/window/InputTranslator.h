#pragma once

union SDL_Event;

namespace toolkit {

class Application;

/// Hands a touch, mouse, wheel, key or text event to the application, and ignores every other.
void translateInput(const SDL_Event& event, float unitsPerPoint, Application& application);

} // namespace toolkit
