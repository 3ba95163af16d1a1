// The application object: a hidden owner window whose title is the taskbar text, the main
// form, the message loop, message boxes and the standard exception box; the program's
// path and command-line parameters.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "exception.h"

namespace forms {

class TForm;

class TApplication {
public:
    // Takes the program's file name as the default title; nothing of the system is touched yet.
    void Initialize();
    // The owner window, made when first needed (by the first form shown or message box).
    HWND Handle();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // The program's help file, empty for none; help is opened by the program's own code
    // (the layer binds no key to it).
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(const std::string& file) { helpFile_ = file; }

    TForm* MainForm() const { return mainForm_; }
    // Runs the message loop until the main form is closed or Terminate is called.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the messages waiting in the queue, then returns.
    void ProcessMessages();
    // One message through the layer's keyboard rules and dispatch; false after WM_QUIT.
    bool HandleMessage();

    // A message box owned by the active form (or the application window), caption = Title()
    // when caption is empty.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);
    // The standard exception box: the message (with a closing period), stop icon, OK.
    void ShowException(const Exception& e);
    // Shows any exception that escaped an event handler.
    void HandleException();

    std::string ExeName() const;         // the program's full path

private:
    friend class TForm;
    bool ProcessMessage(MSG& msg);
    void RegisterForm(TForm* form);
    void UnregisterForm(TForm* form);
    void FormShown();
    void LoadCommonControls();

    bool initialized_ = false;
    std::string title_;
    HWND handle_ = nullptr;
    HMODULE commonControls_ = nullptr;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    std::string helpFile_;
    bool terminated_ = false;
};

extern TApplication Application;

// Application.Handle() as a plain function, for code that wants an owner window only when it
// shows one.
HWND ApplicationWindow();

// Plain message box with the application's title and an OK button.
void ShowMessage(const std::string& text);

// Parameters as the program got them: blanks and control characters separate, double-quoted
// stretches may hold blanks and lose their quotes, a backslash is an ordinary character.
// ParamStr(0) is the program's path; an index past the last gives "".
int ParamCount();
std::string ParamStr(int index);
// The splitting rule on a given command line (the first item is the program as written).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace forms
