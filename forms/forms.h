// Everything of the form layer in one include.
//
// A form is a class derived from TForm whose controls are members, constructed with their
// parent (the form or a container control declared before them); the constructor sets
// their properties and handlers and ends with DoCreate(), which runs OnCreate:
//
//   class TfrmFolderConfig : public forms::TForm {
//   public:
//       forms::TGroupBox GroupBox1{this};
//       forms::TRadioButton rbButton1{&GroupBox1};
//       forms::TButton btnOk{this};
//       TfrmFolderConfig() {
//           SetCaption("...");
//           SetClientSize(359, 101);
//           rbButton1.SetBounds(8, 16, 105, 17);
//           rbButton1.OnClick = forms::Bind(this, &TfrmFolderConfig::rbButtonClick);
//           btnOk.SetDefault(true);
//           DoCreate();
//       }
//       void rbButtonClick(forms::TObject* Sender);
//   };
//
// The program's entry initialises Application, creates its forms (the first is the main
// form) and calls Application.Run(). Strings are code page 932 bytes throughout.
#pragma once
#include "application.h"
#include "buttons.h"
#include "control.h"
#include "drops.h"
#include "edits.h"
#include "exception.h"
#include "form.h"
#include "labels.h"
#include "lists.h"
#include "registry.h"
#include "strings.h"
#include "trackbar.h"
