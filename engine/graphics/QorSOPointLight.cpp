#include "engine/graphics/QorSOPointLight.h"

QorSOPointLight::QorSOPointLight() : QorSO(4) {}
QorSOPointLight::~QorSOPointLight() = default;
