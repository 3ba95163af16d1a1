/*
 * Splits a command string into tokens and sorts them into a ParsedCommand of verb, switches,
 * positional names and tar output folder. Tokenize walks the bytes once: a blank, tab or line
 * break outside quotes ends a token, and each double quote toggles quoting and is dropped.
 * ParseCommand classifies the tokens in order, and Has, HasPrefix and ValueOf search the switches
 * in that same order.
 */
#include "cmdline.h"

namespace standin {

std::vector<std::string> Tokenize(const std::string& command) {
    std::vector<std::string> tokens;
    std::string token;
    bool inToken = false, quoted = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // A quote opens a token even with nothing inside, so a b written with an empty quoted
            // pair between them gives three tokens, the middle one empty.
            inToken = true;
        } else if ((c == ' ' || c == '\t' || c == '\r' || c == '\n') && !quoted) {
            if (inToken) tokens.push_back(token);
            token.clear();
            inToken = false;
        } else {
            token += c;
            inToken = true;
        }
    }
    if (inToken) tokens.push_back(token);
    return tokens;
}

namespace {

bool IsWord(const std::string& token) {
    // Letters and digits only, eight at most, so "zxvf" qualifies and "x.tar" does not.
    if (token.empty() || token.size() > 8) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

ParsedCommand ParseCommand(const std::string& command, bool outputSwitch) {
    ParsedCommand parsed;
    std::vector<std::string> tokens = Tokenize(command);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        // A lone "-" is not a switch and becomes positional.
        if (t.size() > 1 && t[0] == '-') {
            parsed.switches.push_back(t);
            // The next token is taken only when it does not start with '-'. It is consumed, so "-o
            // out" sets outputFolder to "out" without also listing it as positional.
            if (outputSwitch && t == "-o" && i + 1 < tokens.size() && tokens[i + 1].rfind("-", 0) != 0)
                parsed.outputFolder = tokens[++i];
        } else if (t.rfind("/f=", 0) == 0 || t.rfind("/F=", 0) == 0) {
            parsed.switches.push_back(t);
        } else if (i == 0 && IsWord(t)) {
            parsed.verb = t;
        } else {
            parsed.positional.push_back(t);
        }
    }
    return parsed;
}

bool ParsedCommand::Has(const std::string& sw) const {
    for (const std::string& s : switches)
        if (s == sw) return true;
    return false;
}

bool ParsedCommand::HasPrefix(const std::string& prefix) const {
    for (const std::string& s : switches)
        if (s.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string ParsedCommand::ValueOf(const std::string& prefix) const {
    for (const std::string& s : switches)
        if (s.rfind(prefix, 0) == 0) return s.substr(prefix.size());
    return {};
}

}  // namespace standin
