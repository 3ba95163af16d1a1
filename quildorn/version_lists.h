// The two engine lists of the version dialog: the extraction side (the host, the extraction
// libraries and the KVX plug-ins beside the host) and the compression side (the packing
// plug-in and the compression libraries), each row also appended to the copy buffer.
#pragma once
#include <windows.h>
#include <commctrl.h>

// Room in the image lists the dialog makes for the two lists.
constexpr int EXTRACT_IMAGE_COUNT = 7;
constexpr int COMPRESS_IMAGE_COUNT = 6;

void FillVersionLists(HWND extractList, HWND compressList, HIMAGELIST extractImages, HIMAGELIST compressImages);
