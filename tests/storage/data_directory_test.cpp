// Where the data directory is, by option and environment.
#include "app/storage/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tw::app {
namespace {

// Checks which place dataDirectory picks: the option first, then TIBBITWENDLE_DATA_DIR, then
// XDG_DATA_HOME, then HOME, and an exception when none of them is there. Each case describes its
// environment with one of these records, where a null pointer means the variable is absent and ""
// means it is set but empty. An EnvironmentScope applies the record to the whole process, so
// dataDirectory must be called while that scope is alive.
struct Environment {
    const char* own;
    const char* xdg;
    const char* home;
};

/// Sets the three variables for the test's length and puts the old values back after.
class EnvironmentScope {
public:
    explicit EnvironmentScope(const Environment& env) {
        for (const auto& [name, value] : {std::pair{"TIBBITWENDLE_DATA_DIR", env.own},
                                          std::pair{"XDG_DATA_HOME", env.xdg}, std::pair{"HOME", env.home}}) {
            const char* old = std::getenv(name);
            // The old value is copied at once, because the pointer from getenv may no longer be
            // valid after setenv or unsetenv.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataDirectory, OptionThenOwnVariableThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> option;
        Environment env;
        const char* expected;
    };
    // An empty own variable counts as unset, and a relative XDG path is passed over:
    // "relative/xdg" with HOME at /home/u gives /home/u/.local/share/tibbitwendle.
    const Case cases[] = {
        {"/opt/dir", {"/own", "/xdg", "/home/u"}, "/opt/dir"},
        {std::nullopt, {"/own", "/xdg", "/home/u"}, "/own"},
        {std::nullopt, {"", "/xdg", "/home/u"}, "/xdg/tibbitwendle"},
        {std::nullopt, {nullptr, "/xdg", "/home/u"}, "/xdg/tibbitwendle"},
        {std::nullopt, {nullptr, "relative/xdg", "/home/u"}, "/home/u/.local/share/tibbitwendle"},
        {std::nullopt, {nullptr, nullptr, "/home/u"}, "/home/u/.local/share/tibbitwendle"},
    };
    for (const Case& c : cases) {
        EnvironmentScope scope(c.env);
        EXPECT_EQ(dataDirectory(c.option), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectory, FailsWithoutAnyPlaceToPutIt) {
    EnvironmentScope scope({nullptr, nullptr, nullptr});
    EXPECT_THROW(dataDirectory(), std::runtime_error);
}

} // namespace
} // namespace tw::app
