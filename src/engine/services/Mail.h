#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/DeviceService.h"

namespace Engine {

// "mailto:{address}?subject={subject}&body={body}", subject and body percent-encoded, so that "&",
// "?", "#", line breaks and any letter arrive as written.
std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body);

class IMail {
public:
    virtual ~IMail() = default;
    // Opens a prepared message in the mail application; false when nothing could open it.
    virtual bool Compose(const std::string& address, const std::string& subject, const std::string& body) = 0;
};

// Opens the mailto link through the platform's URL opener.
std::unique_ptr<IMail> MakeDesktopMail();

// Remembers each message (tests, headless runs).
class RecordingMail final : public IMail {
public:
    struct Message {
        std::string address, subject, body;
    };
    bool Compose(const std::string& address, const std::string& subject, const std::string& body) override {
        messages.push_back({address, subject, body});
        return true;
    }
    std::vector<Message> messages;
};

// The installed mail backend: recording until the app installs the desktop one.
using Mail = DeviceService<IMail, RecordingMail>;

}  // namespace Engine
