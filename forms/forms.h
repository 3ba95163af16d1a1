// Everything of the form layer in one include.
#pragma once
#include "application.h"
#include "buttons.h"
#include "control.h"
#include "edits.h"
#include "exception.h"
#include "form.h"
#include "labels.h"
#include "lists.h"
#include "registry.h"
#include "strings.h"
#include "trackbar.h"
