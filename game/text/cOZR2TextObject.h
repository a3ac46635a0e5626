#pragma once
// A text object that shows one labelled entry of a localised text file and
// follows the language: setTextFile loads "<name>_<code>.bin" for the
// resolver's language (a JSON object of labels, each with a "text"), setLabel
// shows an entry, and every language change reloads the file and shows the
// same label again. The document is shared with every other holder of the file.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "game/text/cTextObject.h"

class cOZR2Suffix;

class cOZR2TextObject : public cTextObject {
public:
    cOZR2TextObject() = default;
    // Leaves the resolver's listeners first, when the resolver still exists.
    ~cOZR2TextObject() override;

    // Follows the resolver's language from now on: its listener reloads this
    // object. Null follows none (files are then named "<name>.bin").
    void setSuffix(cOZR2Suffix* suffix);

    // Clears the shown text and loads the file for the current language; null
    // drops the document and the name but keeps the label.
    void setTextFile(const char* name);
    // Shows the label's text; null, or no document, shows an empty text.
    void setLabel(const char* label);
    // The label's "text", empty when the document has no such label.
    QorString getText(const char* label) const;
    void reloadText();

    const QorJSONValue::SPtr& getDocument() const { return mDocument; }
    const QorString& getFileName() const { return mFileName; }
    const QorString& getLabel() const { return mLabel; }

private:
    QorJSONValue::SPtr mDocument;
    QorString mFileName;
    QorString mLabel;
    QorTWeakPointer<cOZR2Suffix> mSuffix;
};
