/*
 * Checks that a mail's subject and body survive the trip through a mailto link. The helpers cut a
 * value out of the link and decode it the way a receiver would, so each case is tested as a round
 * trip as well as against its expected encoding. A last test sends a message through the desktop
 * mail and reads the link the platform was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/services/Mail.h"
#include "engine/services/Url.h"
#include "support/EngineFixture.h"

namespace {

// What a mail application reads back from a link's query value.
std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Needs two characters after the percent sign: in "%20" the test is 0 + 2 < 3. A shorter
        // tail is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            // Works byte by byte, so a Cyrillic letter comes back from its two UTF-8 bytes, such
            // as D0 and 9F.
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The query value after `key=` up to the next "&" (or the end).
std::string QueryValue(const std::string& link, const std::string& key) {
    // The key has to be present. Since "=" and "&" inside values are escaped, the first match is
    // the real key and the next "&" is a real separator.
    const size_t start = link.find(key + "=") + key.size() + 1;
    const size_t end = link.find('&', start);
    return link.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(MailLink, SubjectAndBodyArriveIntact) {
    struct Case {
        std::string subject, body, encodedSubject;
    };
    const Case cases[] = {
        {"Hello world", "x", "Hello%20world"},
        {"Q&A? #1", "a&body=b", "Q%26A%3F%20%231"},
        {"line one\nline two\r\n", "x", "line%20one%0Aline%20two%0D%0A"},
        {"Привет", "x", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"},
        {"Çalışma İyi", "x", "%C3%87al%C4%B1%C5%9Fma%20%C4%B0yi"},
        {"a-b.c_d~e", "x", "a-b.c_d~e"},
        {"1+1=2 100%", "x", "1%2B1%3D2%20100%25"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const std::string link = Engine::MailtoLink("help@velmora.example", c.subject, c.body);
        // A reverse search limited to position 0 is a starts-with test.
        EXPECT_EQ(link.rfind("mailto:help@velmora.example?subject=" + c.encodedSubject + "&body=", 0), 0u) << link;
        EXPECT_EQ(PercentDecoded(QueryValue(link, "subject")), c.subject);
        EXPECT_EQ(PercentDecoded(QueryValue(link, "body")), c.body) << "the body's own '&body=' stays inside it";
    }
}

class DesktopMailTest : public Test::EngineFixture {};

TEST_F(DesktopMailTest, OpensTheLinkThroughThePlatform) {
    // With recording on, the opened link can be read back from openedURLs.
    Engine::Application::SetRecordURLs(true);
    auto mail = Engine::MakeDesktopMail();
    EXPECT_TRUE(mail->Compose("help@velmora.example", "Bug report", "Level 3\nstuck"));
    ASSERT_EQ(Engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(Engine::Application::openedURLs()[0],
              "mailto:help@velmora.example?subject=Bug%20report&body=Level%203%0Astuck");
}

}  // namespace
