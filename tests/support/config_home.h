// Environment variables set for the life of a test and restored after it, and a fresh
// folder of the user's settings.
#pragma once

#include "tests/support/test_support.h"

#include <cstdlib>
#include <optional>
#include <string>

class scoped_environment_variable {
public:
    scoped_environment_variable(const char* name, const std::string& value) : name(name)
    {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~scoped_environment_variable()
    {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }
    scoped_environment_variable(const scoped_environment_variable&) = delete;
    scoped_environment_variable& operator=(const scoped_environment_variable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// XDG_CONFIG_HOME in a fresh folder, so the settings of "Software\Tessaly\Folivert" are
// store() there.
struct temporary_config_home {
    temp_folder folder;
    scoped_environment_variable variable{"XDG_CONFIG_HOME", folder.path()};

    std::string store() const { return folder.file("Tessaly/Folivert.reg"); }
};
