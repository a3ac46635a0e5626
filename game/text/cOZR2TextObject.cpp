#include "game/text/cOZR2TextObject.h"

#include "game/data/cGameResourceManager.h"
#include "game/data/cOZR2Suffix.h"

#include <string>

cOZR2TextObject::~cOZR2TextObject() {
    if (cOZR2Suffix* suffix = mSuffix.get()) suffix->removeLanguageCallback(this);
    mSuffix.reset();
    mDocument.reset();
}

void cOZR2TextObject::setSuffix(cOZR2Suffix* suffix) {
    if (cOZR2Suffix* old = mSuffix.get()) old->removeLanguageCallback(this);
    mSuffix = suffix;
    if (suffix) suffix->addLanguageCallback(this, [this](const void*, int8_t) { reloadText(); });
}

void cOZR2TextObject::setTextFile(const char* name) {
    setText(QorString(""));
    if (!name) {
        mFileName = "";
        mDocument.reset();
        return;
    }
    // The name may be this object's own file name (a reload).
    const std::string fileName(name);
    mFileName = QorString(fileName.c_str());
    std::string path = fileName;
    if (const cOZR2Suffix::SPtr suffix = mSuffix.lock())
        path += std::string("_") + cOZR2Suffix::getLanguageCode(suffix->getLanguage());
    path += ".bin";
    mDocument = cOZR2GameResManager::loadJSON(path.c_str());
}

void cOZR2TextObject::setLabel(const char* label) {
    if (mDocument && label) {
        const std::string kept(label);
        mLabel = QorString(kept.c_str());
        setText(getText(kept.c_str()));
        return;
    }
    mLabel = "";
    setText(QorString(""));
}

QorString cOZR2TextObject::getText(const char* label) const {
    if (!mDocument) return QorString("");
    return mDocument->getChild(label)->getChild("text")->getValue();
}

void cOZR2TextObject::reloadText() {
    const std::string fileName(mFileName.getText());
    const std::string label(mLabel.getText());
    setTextFile(mFileName.isEmpty() ? nullptr : fileName.c_str());
    setLabel(label.empty() ? nullptr : label.c_str());
}
