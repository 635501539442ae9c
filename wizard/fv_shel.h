// The wizard's entry point: checks the platform, creates the process-wide objects in
// their order, runs the wizard and takes everything down again, which keeps the settings.
#pragma once

// The exit status: 0 after Finish, 1 after Cancel, 255 when the platform is unsuitable
// or an internal error ended the program.
int fv_shel_main(int argc, char** argv);

inline constexpr const char* platform_too_old_text =
    "Incorrect version of comctl32.dll. Microsoft Internet Explorer 5\n"
    "or later is required to proceed with the application.";
inline constexpr const char* graphics_init_failed_text = "Fehler bei der Initialisierung der Grafik-Bibliothek";
