/*
 * Loads the picture first, because its texture also serves as the mask, then builds a program from
 * the default vertex source and a fragment asset; only a failed picture load returns false.
 */
#include "classes/extensions/KVSpriteMasked.h"

namespace halvane {

bool KVSpriteMasked::initWithFile(const std::string& name) {
    if (!Sprite::initWithFile(name)) return false;

    const std::optional<std::string> source = readAsset("KVGradientMask_frag.txt");
    if (!source) return true;
    logDebug("source = %s", *source);

    if (ShaderProgram* shader = ShaderProgram::create(ShaderProgram::defaultVertexSource(), *source,
                                                      {{"a_position", 0}, {"a_texCoord", 2}})) {
        shader->setMaskTexture(getTexture());
        setShaderProgram(shader);
    }
    return true;
}

}  // namespace halvane
