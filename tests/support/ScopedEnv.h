#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Test {

// Sets (or, with nullopt, unsets) an environment variable for one scope and puts the old value back.
// TZ changes are applied at once (tzset), both ways.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) const {
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
        if (name_ == "TZ") tzset();
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace Test
