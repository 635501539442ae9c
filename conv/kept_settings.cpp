// The wizard's settings between runs, kept in the current user's settings key.
#include "conv/fv_conv.h"

#include "TK/tk_trace.h"

namespace {

// A flag takes its default when loading, so a missing value leaves the default.
bool transfer_flag(tk_reg_key& key, const char* name, bool& flag, bool load_default, bool save)
{
    if (!save) flag = load_default;
    return key.transfer_flag(name, flag, save);
}

// The password is never kept: an empty text is stored in its place, and whatever a
// settings file holds under its name is not loaded.
bool transfer_password(tk_reg_key& key, bool save)
{
    if (!save) return true;
    std::string nothing;
    return key.transfer_text("password", nothing, true);
}

} // namespace

bool folivert_convertor::serialize(bool save)
{
    trace(1, "serialize( %d )", save ? 1 : 0);
    if (settings_key.create(tk_reg_root::current_user, settings_key.path()) != 0) return false;
    // The order is the same for loading and saving; a failed value does not stop the others.
    bool all = true;
    all &= transfer_flag(settings_key, "convert graphics", convert_graphics, true, save);
    all &= settings_key.transfer_text("dest", dest, save);
    all &= transfer_flag(settings_key, "open on exit", open_on_exit, true, save);
    all &= settings_key.transfer_text("pages", pages, save);
    all &= transfer_password(settings_key, save);
    all &= settings_key.transfer_text("src", src, save);
    all &= transfer_flag(settings_key, "noframe_mode", noframe_mode, false, save);
    all &= transfer_flag(settings_key, "physLayout_mode", physLayout_mode, false, save);
    all &= transfer_flag(settings_key, "tables_mode", tables_mode, true, save);
    all &= transfer_flag(settings_key, "no_crlf_mode", no_crlf_mode, false, save);
    all &= transfer_flag(settings_key, "xp_mode", xp_mode, false, save);
    if (!save) ocr_languages.clear();
    all &= settings_key.transfer_text("ocr languages", ocr_languages, save);
    settings_key.close();
    return all;
}
