#include "platform/foundation/Object.h"

#include "platform/foundation/Handle.h"

#include <cxxabi.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace foundation {

namespace {

// Far enough from zero that references taken and dropped inside a destructor never destroy the object again.
constexpr int kBeingDestroyed = INT_MIN / 2;

} // namespace

// The count starts at one, which `make` adopts, so a constructor may take and drop references to its own object.
Object::Object() : _count(std::make_shared<Count>(1)) {}

Object::~Object()
{
    // A constructor that threw gets here without a last release, and may have handed out weak references.
    _count->store(kBeingDestroyed);
}

std::string Object::description() const
{
    char address[24];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

std::string Object::className() const
{
    const char* const mangled = typeid(*this).name();
    const Handle<char, std::free> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr));
    const std::string name = demangled ? demangled.get() : mangled;
    const auto qualifier = name.rfind("::", name.find('<'));
    return qualifier == std::string::npos ? name : name.substr(qualifier + 2);
}

void Object::_retain() const
{
    _count->fetch_add(1, std::memory_order_relaxed);
}

void Object::_release() const
{
    if (_count->fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    _count->store(kBeingDestroyed);
    delete this;
}

bool Object::_retainIfAlive(Count& count)
{
    for (int seen = count.load(std::memory_order_relaxed); seen > 0;) {
        if (count.compare_exchange_weak(seen, seen + 1, std::memory_order_acquire))
            return true;
    }
    return false;
}

} // namespace foundation
