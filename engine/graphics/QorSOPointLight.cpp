#include "engine/graphics/QorSOPointLight.h"

QorSOPointLight::QorSOPointLight() = default;
QorSOPointLight::~QorSOPointLight() = default;
