#include "engine/ui/Listeners.h"

#include <stdexcept>
#include <string>

namespace tl::detail {

MethodId requireNamedMethod(const Component& target, std::string_view method) {
    const std::optional<MethodId> id = findMethodName(method);
    if (!id || !target.methods().has(*id))
        throw std::invalid_argument("no method named \"" + std::string(method) +
                                    "\" on the component to bind (is it in its describe()?)");
    return *id;
}

} // namespace tl::detail
