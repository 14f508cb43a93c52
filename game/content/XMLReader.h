#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// Base of the content readers. Two XML documents are shared by every reader: one for files found
// through the search paths, one for files given by full path. A reader loads a file and parses it into
// its own records at once, so the next load by any reader may replace the document.
class XMLReader {
public:
    XMLReader() = default;
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;
    virtual ~XMLReader();

    // Hook called before content is reloaded after a download; readers keep nothing to drop.
    virtual void dispose();

    // Reads the whole file and parses it into the search document (`search` true: the name goes
    // through the search paths) or the direct document (`search` false: the name is a full path).
    // A missing or unparsable file leaves that document empty. Answers whether a root was found.
    bool load(const std::string& name, bool search);
    // The root element of the chosen document, or null.
    tinyxml2::XMLElement* getFirstElement(bool search) const;

    // Integer from leading decimal digits with an optional sign; 0 when there are none or for null. A
    // number beyond int's range reads as the nearest int.
    static int toInt(const char* text);
    // The text as a whole decimal number (an optional sign, digits and nothing else, within the int
    // range); nothing for anything else.
    static std::optional<int> wholeNumber(std::string_view text);
    // The attribute read so; nothing when it is absent too.
    static std::optional<int> wholeNumber(const tinyxml2::XMLElement* element, const char* name);
    // The same, with a log line naming the file, the element, the attribute and its value when it is
    // not such a number.
    static std::optional<int> requireWholeNumber(const tinyxml2::XMLElement* element, const char* name,
                                                 const std::string& file);
    // Splits on `separator`: "" gives no piece, "a,,b" keeps the empty middle piece and a trailing
    // separator gives no extra piece.
    static std::vector<std::string> split(const std::string& text, char separator);

private:
    static tinyxml2::XMLDocument& document(bool search);
};
