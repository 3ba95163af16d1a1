/*
 * Resource identifiers shared by the bench's minimal dialog program and its resources.
 */
#pragma once
#define IDD_MINIMAL 100
#define IDC_MINIMAL_TEXT 101
