#pragma once
// Language questions that works ask of the current file-name suffix resolver.

// True unless the current language is Japanese, Traditional Chinese or Korean.
bool isLanguageOutsideJaZhTwKo();
