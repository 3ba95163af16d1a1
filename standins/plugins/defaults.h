// What a stand-in plug-in answers when standin.ini does not say otherwise; each variant
// of the plug-in is built with its own set.
#pragma once

struct PluginDefaults {
    int protocol;            // KvxGetProtocolVersion
    int version;             // KvxGetVersion
    int unpackResult;        // KvxUnpackArchive
    int unpackDelayMs;       // pause before KvxUnpackArchive answers
    const char* unpackFiles; // what KvxUnpackArchive writes into the destination
};

extern const PluginDefaults kPluginDefaults;
