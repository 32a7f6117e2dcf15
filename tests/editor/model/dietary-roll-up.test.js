// Dietary texts reduced to tags, and the roll-up over the contacts library
// and the crew rows it does not hold.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blank } from '../../../editor/model/record.js';
import { buildDietaryRollup, dietaryTags } from '../../../editor/model/rules/dietary.js';

test('a dietary text splits at commas, semicolons and " and ", and each piece is named by the first tag that applies', () => {
  const cases = [
    ['vegan, gluten free', ['vegan', 'gluten-free']],
    ['Veg; VEGETARIAN', ['vegetarian', 'vegetarian']],
    ['No dairy and tree nuts', ['dairy-free', 'nut allergy']],
    ['Pescatarian, halal meat; kosher', ['pescatarian', 'halal', 'kosher']],
    ['gluten-free dairy', ['gluten-free']],
    ['  , No onions ,, ', ['no onions']],
    ['brandy', ['brandy']],
    ['', []],
  ];
  for (const [text, tags] of cases) assert.deepEqual(dietaryTags(text), tags, text);
});

test('the roll-up counts each person once by name, library first, most frequent tag first', () => {
  const data = blank();
  data.contactsDB = [
    { id: 'c_1', name: 'Ana', dietary: 'vegan, gluten free' },
    { id: 'c_2', name: 'Ben', dietary: 'veg' },
    { id: 'c_3', name: 'Cy', dietary: 'VEGAN' },
  ];
  assert.equal(buildDietaryRollup(data).summary, '2 vegan, 1 gluten-free, 1 vegetarian');

  data.contactsDB.push({ id: 'c_4', name: '', dietary: 'halal' }, { id: 'c_5', name: 'Dee', dietary: '  ' });
  data.crew = [
    { name: ' ana ', dietary: 'kosher' },
    { name: 'Eli', contactId: 'c_9', dietary: 'kosher' },
    { name: 'Fay', dietary: 'nut allergy' },
    { name: 'Gus', dietary: 'gluten' },
  ];
  const { summary, counts } = buildDietaryRollup(data);
  assert.equal(summary, '2 vegan, 2 gluten-free, 1 vegetarian, 1 nut allergy');
  assert.deepEqual([...counts.keys()], ['vegan', 'gluten-free', 'vegetarian', 'nut allergy']);
  assert.equal(buildDietaryRollup(blank()).summary, '');
});
