/*
 * Builds a mailto link from the message and hands it to the platform's URL opener, whose result
 * becomes the result of Compose.
 */
#include "engine/services/Mail.h"

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/services/Url.h"

namespace Engine {
namespace {
class DesktopMail final : public IMail {
public:
    bool Compose(const std::string& address, const std::string& subject, const std::string& body) override {
        return Application::OpenURL(MailtoLink(address, subject, body));
    }
};
}  // namespace

std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body) {
    // A subject of "a&b" goes in as a%26b, so its "&" does not start another field.
    return fmt::format("mailto:{0}?subject={1}&body={2}", address, EscapeURL(subject), EscapeURL(body));
}

std::unique_ptr<IMail> MakeDesktopMail() { return std::make_unique<DesktopMail>(); }

}  // namespace Engine
