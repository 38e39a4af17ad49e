#include "engine/ui/Listeners.h"

#include <stdexcept>
#include <string>

namespace tl::detail {

MethodId requireNamedMethod(const Component& target, std::string_view method) {
    // The target's table first: a component not yet attached has not registered its names.
    const MethodTable& table = target.methods();
    const std::optional<MethodId> id = findMethodName(method);
    if (!id || !table.has(*id))
        throw std::invalid_argument("no method named \"" + std::string(method) +
                                    "\" on the component to bind (is it in its describe()?)");
    return *id;
}

} // namespace tl::detail
