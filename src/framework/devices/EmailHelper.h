#pragma once
#include <string>

// Opens the mail application with a prepared message.
class EmailHelper {
public:
    // The support address, from the device services' settings.
    static inline std::string COMPANY_EMAIL;

    static void SendMailExternal(const std::string& email, const std::string& subject, const std::string& body);
    static void SendMailExternal(const std::string& subject, const std::string& body);
};
