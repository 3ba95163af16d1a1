// Vantrope.exe's two runs: packing its arguments, or opening the packing plug-in's settings.
#pragma once

// Packs the command-line arguments, as full paths, through the packing plug-in when the
// first one exists; missing and too long arguments are logged (VANTROPE.LOG, when WriteLog
// is on). INPUT_MISSING or INPUT_PACK.
int ProcessPackInputs();

// Opens the packing plug-in's settings, or tells that it is missing.
void OpenPackPluginSettings();
