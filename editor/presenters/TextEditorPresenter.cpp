/*
 * Passes the text of each edit straight into the target, one way only: the presenter does not
 * listen to the target or write to the editor.
 */
#include "editor/presenters/TextEditorPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
TextEditorPresenter::TextEditorPresenter (std::unique_ptr<ITextEditor> editor_, IStringValue& target_)
    : editor (std::move (editor_)), target (target_)
{
    editor->addListener (this);
}

TextEditorPresenter::~TextEditorPresenter()
{
    editor->removeListener (this);
}

void TextEditorPresenter::onTextChanged (const std::string& utf8)
{
    target.set (utf8);
}
} // namespace fenvox::reverb::core
