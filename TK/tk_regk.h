// A key of the current user's settings, kept as a file: the key "Software\Tessaly\Folivert"
// is $XDG_CONFIG_HOME/Tessaly/Folivert.reg (without XDG_CONFIG_HOME, ~/.config), one value
// a line in the registry's export syntax, so names and types stay what the registry knew.
// Results are 0 or an errno code; a missing value is ENOENT. Misuse and values of an
// unexpected type are internal errors.
#pragma once

#include <cstdint>
#include <string>

struct tk_reg_value;

// The branches a key can be opened under; only the current user's exists here.
enum class tk_reg_root { none, current_user };

class tk_reg_key {
public:
    tk_reg_key() = default;
    ~tk_reg_key();
    tk_reg_key(const tk_reg_key&) = delete;
    tk_reg_key& operator=(const tk_reg_key&) = delete;

    // Forgets the open key and keeps the subkey path for later opening.
    void set_path(const std::string& text);
    const std::string& path() const { return subkey_path; }

    // Creates the key's folder when missing and opens the key. On failure the key that
    // was open stays open.
    int create(tk_reg_root root, const std::string& subkey);
    int close();

    // Each write replaces the whole file at once, so a crash never leaves half of it.
    int set_value(const std::string& name, uint32_t number);
    int set_value(const std::string& name, const char* text);

    int get_value(const std::string& name, uint32_t& number) const;
    // Copies a text value with its terminating zero into buffer, whose capacity *size gives;
    // *size becomes the value's size in bytes. With no buffer, only the size is given.
    // ERANGE when the buffer is too small.
    int get_value(const std::string& name, char* buffer, uint32_t* size) const;

    // Saves the flag as 0 or 1, or loads it (any number but 0 is 1). False when no key is
    // open or the value could not be transferred; a failed load leaves the flag as it was.
    bool transfer_flag(const std::string& name, bool& flag, bool save);
    bool transfer_flag(const std::string& name, int& flag, bool save);
    // Saves the text, or loads it up to its first zero. A missing or empty value leaves
    // the text as it was.
    bool transfer_text(const std::string& name, std::string& text, bool save);

private:
    bool is_open() const { return !file.empty(); }
    int write(const std::string& name, const tk_reg_value& value);
    int read(const std::string& name, tk_reg_value& value) const;

    std::string subkey_path;
    std::string file; // the open key's file; empty when no key is open
};
